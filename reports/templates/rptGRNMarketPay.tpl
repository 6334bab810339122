# The payments journal (53).
Page rptGRNMarketPay Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(4) Left=20 Top=18 Width=555.5 Height=18 Caption="Журнал проплат" FontSize=12 FontBold=True Alignment=2
Label lbReport(2) Left=20 Top=44 Width=70 Height=14 Caption="Промежуток с" FontSize=9
Label lbReport(0) Left=90 Top=44 Width=60 Height=14 Caption="Начало" FontSize=9 FontBold=True
Label lbReport(1) Left=150 Top=44 Width=20 Height=14 Caption="по" FontSize=9
Label lbReport(3) Left=170 Top=44 Width=60 Height=14 Caption="Конец" FontSize=9 FontBold=True
Frame fmHeader Left=20 Top=66 Width=555.5 Height=26
  Label lbReportF(0) Left=0 Top=0 Width=30 Height=26 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=29.3 Top=0 Width=75 Height=26 Caption="Номер" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=103.6 Top=0 Width=60 Height=26 Caption="Дата выст" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(3) Left=162.9 Top=0 Width=60 Height=26 Caption="Дата опл" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(4) Left=222.2 Top=0 Width=170 Height=26 Caption="Клиент" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(5) Left=391.5 Top=0 Width=75 Height=26 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(6) Left=465.8 Top=0 Width=89.7 Height=26 Caption="Примечание" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=91.3 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=49.3 Top=91.3 Width=75 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=123.6 Top=91.3 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData4(0) Left=182.9 Top=91.3 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData5(0) Left=242.2 Top=91.3 Width=170 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData6(0) Left=411.5 Top=91.3 Width=75 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=485.8 Top=91.3 Width=89.7 Height=15 Caption=" " BorderStyle=1 Alignment=0
Frame fmFooter Left=20 Top=795 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
