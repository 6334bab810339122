# The wage report (19): the wage window's grid, each worker's row (name, quantity,
# (empty), sum, time or accrued) over his works (model, specification type, quantity,
# price, sum, time or accrued), numbered within the worker. The title lbReport(2) takes
# the window's caption.
Page rptWage Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=30 Width=555.5 Height=20 Caption="Зарплата" FontSize=12 FontBold=True Alignment=2
Frame fmHeader Left=20 Top=60 Width=556.0 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=30 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=29.3 Top=0 Width=150 Height=24 Caption="Модель" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=178.6 Top=0 Width=110 Height=24 Caption="Спецификация" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(24) Left=287.9 Top=0 Width=50 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=337.2 Top=0 Width=60 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=396.5 Top=0 Width=70 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=465.8 Top=0 Width=89.2 Height=24 Caption="Время" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbGroup1(0) Left=20 Top=83.3 Width=288.6 Height=15 Caption=" " BorderStyle=1 FontBold=True
Label lbGroup2(0) Left=307.9 Top=83.3 Width=50.0 Height=15 Caption=" " BorderStyle=1 FontBold=True Alignment=1
Label lbGroup3(0) Left=357.2 Top=83.3 Width=60.0 Height=15 Caption=" " BorderStyle=1 FontBold=True Alignment=1
Label lbGroup4(0) Left=416.5 Top=83.3 Width=70.0 Height=15 Caption=" " BorderStyle=1 FontBold=True Alignment=1
Label lbGroup5(0) Left=485.8 Top=83.3 Width=89.2 Height=15 Caption=" " BorderStyle=1 FontBold=True Alignment=1
Label lbData1(0) Left=20 Top=97.45 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=49.3 Top=97.45 Width=150 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=198.6 Top=97.45 Width=110 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=307.9 Top=97.45 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=357.2 Top=97.45 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=416.5 Top=97.45 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=485.8 Top=97.45 Width=89.2 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame fmFooter Left=20 Top=790.0 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
