# The test report's journal under a block of the centre's requisites (lbHeader), as the
# A4 cartridge talon carries it.
Page rptTalonCartA4 Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbHeader Left=370 Top=66 Width=200 Height=30 Caption="Реквизиты организации"
Label lbReport(0) Left=20 Top=30 Width=340 Height=20 Caption="Журнал работ по картриджам" FontSize=14 FontBold=True
Label lbReport(1) Left=20 Top=52 Width=340 Height=14 Caption="Период"
Label lbReport(2) Left=20 Top=68 Width=340 Height=14 Caption="" Visible=False
Shape shBC(0) Left=370 Top=30 Width=1 Height=1 Visible=False
Frame fmHeader Left=20 Top=90 Width=556 Height=24
  Label lbReportF(1) Left=0 Top=0 Width=30 Height=24 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=29.3 Top=0 Width=60 Height=24 Caption="Дата" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(3) Left=88.6 Top=0 Width=180 Height=24 Caption="Клиент" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(4) Left=267.9 Top=0 Width=220 Height=24 Caption="Работа" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(5) Left=487.2 Top=0 Width=68 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbGroup1(0) Left=20 Top=113.3 Width=555.2 Height=15 Caption=" " BorderStyle=1 FontBold=True
Label lbData1(0) Left=20 Top=127.45 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=49.3 Top=127.45 Width=60 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=108.6 Top=127.45 Width=180 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=287.9 Top=127.45 Width=220 Height=15 Caption=" " BorderStyle=1
Label lbData5(0) Left=507.2 Top=127.45 Width=68 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame fmFooter Left=20 Top=790 Width=556 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=306 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
