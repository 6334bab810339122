# The wage report by recorded works and service repairs (28): each worker's row (name,
# quantity, (empty), sum) over his lines (model, barcode or serial number, work,
# quantity, price, sum). The title lbReport(2) takes the wage window's caption.
Page rptWageService Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=30 Width=555.5 Height=20 Caption="Зарплата сервис" FontSize=12 FontBold=True Alignment=2
Frame fmHeader Left=20 Top=60 Width=556.0 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=30 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=29.3 Top=0 Width=120 Height=24 Caption="Модель" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=148.6 Top=0 Width=90 Height=24 Caption="Серийный №" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=237.9 Top=0 Width=140 Height=24 Caption="Работа" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(24) Left=377.2 Top=0 Width=50 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=426.5 Top=0 Width=60 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=485.8 Top=0 Width=69.2 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbGroup1(0) Left=20 Top=83.3 Width=377.9 Height=15 Caption=" " BorderStyle=1 FontBold=True
Label lbGroup2(0) Left=397.2 Top=83.3 Width=50.0 Height=15 Caption=" " BorderStyle=1 FontBold=True Alignment=1
Label lbGroup3(0) Left=446.5 Top=83.3 Width=60.0 Height=15 Caption=" " BorderStyle=1 FontBold=True Alignment=1
Label lbGroup4(0) Left=505.8 Top=83.3 Width=69.2 Height=15 Caption=" " BorderStyle=1 FontBold=True Alignment=1
Label lbData1(0) Left=20 Top=97.45 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=49.3 Top=97.45 Width=120 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=168.6 Top=97.45 Width=90 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=257.9 Top=97.45 Width=140 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=397.2 Top=97.45 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=446.5 Top=97.45 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=505.8 Top=97.45 Width=69.2 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame fmFooter Left=20 Top=790.0 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
